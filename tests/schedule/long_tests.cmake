# Read by ctest. A name that a build does not have (a skipped suite, a sanitizer
# build) is passed over.
#
# COST is the seconds a test took in a 2-core CI run, for the order only: ctest
# starts the costliest first, and its own timings take over for every test not
# named here.
set(long_tests
  "window_journey|280"
  "web_page|110"
  "touch_storm_soak|70"
  "jvm_graphics_and_sound|46"
  "drawn_scales|25"
  "Runs/DeterminismTest.SameSeedAndScriptGiveIdenticalFiles/map|22"
  "player_headless_storm|18"
  "window_desktop_keys|14"
  "window_shapes|13"
  "player_headless|13"
  "player_missing_picture|13"
  "player_headless_same_trace|12"
  "installed_deb|8"
  "player_headless_tall|6")
foreach(entry IN LISTS long_tests)
  string(REPLACE "|" ";" entry "${entry}")
  list(GET entry 0 name)
  list(GET entry 1 cost)
  set_tests_properties("${name}" PROPERTIES COST ${cost})
endforeach()

# The window journey plays in real time on a virtual display: it shares the
# machine with every short test but not with the whole-game runs of the player
# (nor its missing-picture cases, three games at a time, nor the drawn-scales
# census, two at a time). Each of those holds a lock of its own, so they still
# run side by side, and the journey waits for all of them (RESOURCE_LOCK is
# exclusive per name).
set(whole_game_runs player_headless player_headless_tall player_headless_same_trace player_headless_storm
  player_missing_picture drawn_scales)
foreach(name IN LISTS whole_game_runs)
  set_tests_properties("${name}" PROPERTIES RESOURCE_LOCK "${name}")
endforeach()
set_tests_properties(window_journey PROPERTIES RESOURCE_LOCK "${whole_game_runs}")
