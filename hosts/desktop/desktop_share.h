// The desktop has no share sheet: a snapshot the child shares is kept where a
// parent finds it, in the user's pictures folder (XDG_PICTURES_DIR of
// xdg-user-dirs, else ~/Pictures) under "Wumblefold", named by date and time
// and never overwriting an earlier one, nor anything else that stands under
// the name (a dangling symlink too). A run given --data-dir keeps it in that
// folder's "Pictures/Wumblefold" instead, so tests never write into a home.
// Headless runs name it by the game clock from 2000-01-01 00:00:00, so that the
// same script gives the same trace.
#pragma once

#include <string>

// Copies the saved snapshot at `source`; returns the copy's path, or "" (and a log line).
std::string keepSharedPicture(const std::string& source);

// The folder the copies go to (for the README's and tests' sake).
std::string sharedPicturesFolder();
