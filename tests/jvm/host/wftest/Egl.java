// An offscreen GLES 2 context for the game library to draw into (egl/egl_context.cpp).
package wftest;

public final class Egl {
    private Egl() {}

    public static native boolean makeCurrent(int width, int height);
    public static native byte[] readPixels();
    public static native void destroy();
}
