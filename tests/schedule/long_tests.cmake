# Read by ctest. A name that a build does not have (a skipped suite, a sanitizer
# build) is passed over.
#
# COST is the seconds a test took on 15 cores, for the order only: ctest starts
# the costliest first, and its own timings take over for every test not named here.
set(long_tests
  "WholeGame.TheSameSeedPlaysTheSameTraceTwice|160"
  "WholeGame.EveryListedTaskFromStartUpAndBack|80"
  "WholeGame.EveryListedTaskInATallWindow|80"
  "window_journey|240"
  "jvm_graphics_and_sound|16"
  "window_desktop_keys|14"
  "installed_deb|9"
  "installed_prefix|9"
  "Runs/DeterminismTest.SameSeedAndScriptGiveIdenticalFiles/map|9"
  "BedroomRun.FourTasksThroughNextThenMenuToTheFinishedBedroomOnTheMap|7"
  "touch_storm_soak|70")
foreach(entry IN LISTS long_tests)
  string(REPLACE "|" ";" entry "${entry}")
  list(GET entry 0 name)
  list(GET entry 1 cost)
  set_tests_properties("${name}" PROPERTIES COST ${cost})
endforeach()

# The window journey plays in real time on a virtual display: it shares the
# machine with every short test but not with the whole-game runs, the other
# minutes-long players. Each of those holds a lock of its own, so they still
# run side by side, and the journey waits for all of them (RESOURCE_LOCK is
# exclusive per name).
set(whole_game_runs
  WholeGame.TheSameSeedPlaysTheSameTraceTwice
  WholeGame.EveryListedTaskFromStartUpAndBack
  WholeGame.EveryListedTaskInATallWindow)
foreach(name IN LISTS whole_game_runs)
  set_tests_properties("${name}" PROPERTIES RESOURCE_LOCK "${name}")
endforeach()
set_tests_properties(window_journey PROPERTIES RESOURCE_LOCK "${whole_game_runs}")
