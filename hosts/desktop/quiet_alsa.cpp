// SDL opens ALSA itself; its library is the same one linked here, so the
// handler set here is the one SDL's ALSA calls go through.
#include "quiet_alsa.h"

#ifdef WF_HAVE_ALSA
#include <alsa/asoundlib.h>

namespace {

void dropMessage(const char*, int, const char*, int, const char*, ...) {}

} // namespace

void quietAlsaErrors() { snd_lib_error_set_handler(dropMessage); }
#else
void quietAlsaErrors() {}
#endif
