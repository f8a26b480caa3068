/* Links each library the web build takes from its dependency prefix and uses it
 * once under node: a line of text drawn by SDL2_ttf (FreeType glyphs, HarfBuzz
 * shaping), written as PNG by SDL2_image and read back by it and by libspng.
 * scripts/web_deps builds and runs it after building the prefix. */
#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <hb.h>
#include <spng.h>
#include <stdio.h>
#include <stdlib.h>

static int fail(const char* what, const char* why) {
  fprintf(stderr, "toolchain check: %s: %s\n", what, why);
  return 1;
}

static int inked_pixels(SDL_Surface* s) {
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  int inked = 0;
  for (int y = 0; y < rgba->h; ++y) {
    const Uint8* row = (const Uint8*)rgba->pixels + y * rgba->pitch;
    for (int x = 0; x < rgba->w; ++x) inked += row[4 * x + 3] > 128;
  }
  SDL_FreeSurface(rgba);
  return inked;
}

/* libspng reads the PNG's header on its own; the size must be the text's. */
static int spng_size(const char* path, Uint32* w, Uint32* h) {
  size_t size = 0;
  void* data = SDL_LoadFile(path, &size);
  if (!data) return -1;
  spng_ctx* ctx = spng_ctx_new(0);
  struct spng_ihdr ihdr;
  int err = spng_set_png_buffer(ctx, data, size);
  if (!err) err = spng_get_ihdr(ctx, &ihdr);
  if (!err) {
    *w = ihdr.width;
    *h = ihdr.height;
  }
  spng_ctx_free(ctx);
  SDL_free(data);
  return err;
}

int main(int argc, char** argv) {
  const char* font_path = argc > 1 ? argv[1] : "/font.ttf";
  const char* png_path = "/tmp/text.png";
  if (TTF_Init() != 0) return fail("TTF_Init", TTF_GetError());
  TTF_Font* font = TTF_OpenFont(font_path, 32);
  if (!font) return fail(font_path, TTF_GetError());
  /* Only a HarfBuzz build of SDL2_ttf takes a direction. */
  if (TTF_SetFontDirection(font, TTF_DIRECTION_LTR) != 0) return fail("HarfBuzz", TTF_GetError());
  SDL_Color ink = {40, 30, 20, 255};
  SDL_Surface* text = TTF_RenderUTF8_Blended(font, "Wumblefold tidies up", ink);
  if (!text) return fail("TTF_RenderUTF8_Blended", TTF_GetError());
  int inked = inked_pixels(text);
  if (inked < 200) return fail("text", "almost nothing was drawn");
  if (IMG_SavePNG(text, png_path) != 0) return fail("IMG_SavePNG", IMG_GetError());
  SDL_Surface* back = IMG_Load_RW(SDL_RWFromFile(png_path, "rb"), 1);
  if (!back) return fail("IMG_Load_RW", IMG_GetError());
  if (back->w != text->w || back->h != text->h || inked_pixels(back) != inked)
    return fail("IMG_Load_RW", "the PNG read back differs from the text");
  Uint32 w = 0, h = 0;
  if (spng_size(png_path, &w, &h) != 0 || w != (Uint32)text->w || h != (Uint32)text->h)
    return fail("libspng", "the PNG's header differs from the text's size");
  printf("toolchain check: text %dx%d with %d inked pixels, PNG written and read back; "
         "SDL %d.%d.%d, HarfBuzz %s\n",
         text->w, text->h, inked, SDL_MAJOR_VERSION, SDL_MINOR_VERSION, SDL_PATCHLEVEL,
         hb_version_string());
  SDL_FreeSurface(back);
  SDL_FreeSurface(text);
  TTF_CloseFont(font);
  TTF_Quit();
  return 0;
}
