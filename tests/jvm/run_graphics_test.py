#!/usr/bin/env python3
"""The phone library's drawing and sound against a headless run of the same
script: plans and records the reference run (plan_book_shelf.py), then plays
the script through the library in a JVM (wftest.GraphicsDriver) with the JVM's
JNI checks on.

    run_graphics_test.py JAVA CLASSES LIBRARY EGL_HELPER GAME RESOURCES OUT

Exit codes: 0 passed, 1 failed, 77 skipped (no GLES context here).
"""
import os
import shutil
import subprocess
import sys

java, classes, library, egl, game, resources, out = sys.argv[1:8]
width, height = os.environ.get("WF_PHONE_SIZE", "1280x720").split("x")
shutil.rmtree(out, ignore_errors=True)
os.makedirs(out)
here = os.path.dirname(os.path.abspath(__file__))
subprocess.run([sys.executable, os.path.join(here, "plan_book_shelf.py"), game, resources, out, width, height],
               check=True, stderr=subprocess.DEVNULL)
data = os.path.join(out, "phone_data")
os.makedirs(data)
env = dict(os.environ, WUMBLEFOLD_FIXED_FRAMES="1")
run = subprocess.run([java, "-Xcheck:jni", "-cp", classes, "wftest.GraphicsDriver", library, egl, resources, data,
                      os.path.join(out, "book_shelf_by_touch.wfs"), os.path.join(out, "reference"), width, height],
                     env=env, capture_output=True, text=True, timeout=300)
print(run.stdout)
if run.returncode == 77:
    sys.exit(77)
if "WARNING in native method" in run.stderr or "FATAL ERROR in native method" in run.stderr:
    print(run.stderr)
    sys.exit("the JVM's JNI check complained")
if run.returncode != 0:
    print(run.stderr[-4000:])
    sys.exit(1)
