# The monkey skeletons: our own tools draw the part pictures as SVG, render
# them with rsvg-convert, pack each skeleton's atlas page and write its JSON
# and atlas, flat in ${WF_RESOURCE_DIR}. One command per skeleton, rebuilt only
# when a tool changed; the four run in parallel.
#
#   wf_skeletons         the four skeletons (part of wf_resources)
#   wf_skeleton_sheets   contact sheets drawn by the engine's own loader, in
#                        ${CMAKE_BINARY_DIR}/contact_sheets (not ALL)

# WF_PYTHON comes from resources/CMakeLists.txt; rsvg-convert is found again
# here (a cached look-up) so the skeletons do not hang on the pictures' build.
find_program(WF_TOOL_rsvg rsvg-convert REQUIRED)

set(WF_SKEL_DIR "${CMAKE_CURRENT_LIST_DIR}")
set(WF_SKEL_WORK "${CMAKE_BINARY_DIR}/skeleton_parts")
file(GLOB WF_SKEL_TOOLS CONFIGURE_DEPENDS "${WF_SKEL_DIR}/tools/*.py")

# name | monkey height at scale 1 | animation set | form
set(WF_SKELETONS
  "manky|520|title|monkey"
  "manky_Shodow|520|title|shadow"
  "Level_Monkey|400|room|monkey"
  "Level_Monkey_Shadow|400|room|shadow")

set(WF_SKEL_OUTPUTS "")
foreach(row IN LISTS WF_SKELETONS)
  string(REPLACE "|" ";" fields "${row}")
  list(GET fields 0 name)
  list(GET fields 1 height)
  list(GET fields 2 set)
  list(GET fields 3 form)
  set(outputs "${WF_RESOURCE_DIR}/${name}.json" "${WF_RESOURCE_DIR}/${name}.atlas" "${WF_RESOURCE_DIR}/${name}.png")
  add_custom_command(
    OUTPUT ${outputs}
    COMMAND ${CMAKE_COMMAND} -E env WF_RSVG=${WF_TOOL_rsvg}
            ${WF_PYTHON} -B "${WF_SKEL_DIR}/tools/make_skeleton.py"
            "${WF_RESOURCE_DIR}" ${name} ${height} ${set} ${form} "${WF_SKEL_WORK}"
    DEPENDS ${WF_SKEL_TOOLS}
    COMMENT "Building the skeleton ${name}"
    VERBATIM)
  list(APPEND WF_SKEL_OUTPUTS ${outputs})
endforeach()
file(MAKE_DIRECTORY "${WF_RESOURCE_DIR}")

add_custom_target(wf_skeletons ALL DEPENDS ${WF_SKEL_OUTPUTS})

add_executable(skeleton_sheet "${WF_SKEL_DIR}/tools/skeleton_sheet.cpp")
target_link_libraries(skeleton_sheet PRIVATE wf_engine)
# kept out of the resource folder, which is this directory's build folder too
set_target_properties(skeleton_sheet PROPERTIES EXCLUDE_FROM_ALL TRUE
  RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tools")

add_custom_target(wf_skeleton_sheets
  COMMAND skeleton_sheet "${WF_RESOURCE_DIR}" "${CMAKE_BINARY_DIR}/contact_sheets"
  DEPENDS wf_skeletons skeleton_sheet
  COMMENT "Contact sheets of the skeletons in ${CMAKE_BINARY_DIR}/contact_sheets"
  VERBATIM)
