# The game's pictures: every group module under groups/ draws its pictures as
# SVG through our own kit (tools/), rsvg-convert renders each SVG to the PNG the
# game loads, flat in ${WF_RESOURCE_DIR}.
#
# One command writes a group's SVGs and leaves unchanged files untouched;
# Ninja's restat then re-renders only the pictures whose SVG text changed.
# Each PNG is its own command, so rsvg-convert runs in parallel; tools/render.py
# makes every PNG RGBA (rsvg-convert writes opaque pictures as RGB).
#
#   wf_pictures         every picture (part of wf_resources)
#   wf_contact_sheets   contact sheets, a size table and composed screens in
#                       ${CMAKE_BINARY_DIR}/contact_sheets (not ALL)

find_program(WF_TOOL_rsvg rsvg-convert)
if(NOT WF_TOOL_rsvg)
  message(FATAL_ERROR "pictures: rsvg-convert is missing; run scripts/setup")
endif()
if(NOT WF_PYTHON)
  set(WF_PYTHON /usr/bin/python3)
endif()

set(WF_PIC_DIR "${CMAKE_CURRENT_LIST_DIR}")
set(WF_PIC_SVG_DIR "${CMAKE_BINARY_DIR}/picture_svg")
file(GLOB WF_PIC_GROUPS CONFIGURE_DEPENDS "${WF_PIC_DIR}/groups/*.py")
file(GLOB WF_PIC_KIT CONFIGURE_DEPENDS "${WF_PIC_DIR}/tools/*.py")
# The largest scale the game draws each picture at (drawn_scales.txt, written by
# tools/drawn_scales.py from the one player's runs): render.py renders a picture
# never drawn near its full size at the size it is drawn. Each picture's scale is
# on its own command line, so a changed scale re-renders only that picture.
set(WF_PIC_DRAWN_SCALES "${WF_PIC_DIR}/drawn_scales.txt")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${WF_PIC_DRAWN_SCALES}")
if(EXISTS "${WF_PIC_DRAWN_SCALES}")
  file(STRINGS "${WF_PIC_DRAWN_SCALES}" drawn_lines REGEX "^[^#]")
  foreach(line IN LISTS drawn_lines)
    if(line MATCHES "^([^ ]+) ([0-9.]+)$")
      set("WF_PIC_SCALE_${CMAKE_MATCH_1}" "${CMAKE_MATCH_2}")
    endif()
  endforeach()
endif()
set(WF_PIC_OUTPUTS "")
set(WF_PIC_NAMES "")

foreach(group IN LISTS WF_PIC_GROUPS)
  get_filename_component(group_name "${group}" NAME_WE)
  # a group's picture list is read here, so editing the group re-runs cmake
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${group}")
  execute_process(
    COMMAND ${WF_PYTHON} -B "${WF_PIC_DIR}/tools/make_svgs.py" --list "${group}"
    OUTPUT_VARIABLE names
    RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "pictures: cannot list the pictures of ${group}")
  endif()
  # the game files whose tables the group reads (tools/game_table.py): editing one redraws the group
  execute_process(
    COMMAND ${WF_PYTHON} -B "${WF_PIC_DIR}/tools/game_table.py" --sources "${group}"
    OUTPUT_VARIABLE game_sources
    RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "pictures: cannot read the game tables of ${group}")
  endif()
  set(svgs "")
  foreach(name IN LISTS names)
    string(REGEX REPLACE "\\.png$" ".svg" svg "${name}")
    list(APPEND svgs "${WF_PIC_SVG_DIR}/${svg}")
  endforeach()
  add_custom_command(
    OUTPUT ${svgs}
    COMMAND ${WF_PYTHON} -B "${WF_PIC_DIR}/tools/make_svgs.py" "${WF_PIC_SVG_DIR}" "${group}"
    DEPENDS "${group}" ${WF_PIC_GROUPS} ${WF_PIC_KIT} ${game_sources}
    COMMENT "Drawing the ${group_name} pictures"
    VERBATIM)
  foreach(name IN LISTS names)
    string(REGEX REPLACE "\\.png$" ".svg" svg "${name}")
    add_custom_command(
      OUTPUT "${WF_RESOURCE_DIR}/${name}"
      COMMAND ${WF_PYTHON} -B "${WF_PIC_DIR}/tools/render.py" ${WF_TOOL_rsvg}
              "${WF_PIC_SVG_DIR}/${svg}" "${WF_RESOURCE_DIR}/${name}" ${WF_PIC_SCALE_${name}}
      DEPENDS "${WF_PIC_SVG_DIR}/${svg}" "${WF_PIC_DIR}/tools/render.py"
      COMMENT "Rendering ${name}"
      VERBATIM)
    list(APPEND WF_PIC_OUTPUTS "${WF_RESOURCE_DIR}/${name}")
    list(APPEND WF_PIC_NAMES "${name}")
  endforeach()
endforeach()

# A picture not in the game's format (RGBA, at most 2048 a side), a full screen
# of another size or a piece too small for a finger fails the build. How the
# pictures fit the tasks' layouts is checked over the live scenes by
# tests/game/task_layout_test.cpp, where the layouts' numbers are.
set(WF_PIC_LAYOUT_STAMP "${CMAKE_BINARY_DIR}/picture_layout.ok")
add_custom_command(
  OUTPUT "${WF_PIC_LAYOUT_STAMP}"
  COMMAND ${WF_PYTHON} -B "${WF_PIC_DIR}/tools/check_layout.py" "${WF_RESOURCE_DIR}" "${WF_PIC_LAYOUT_STAMP}"
          "${CMAKE_BINARY_DIR}/picture_names.txt"
  DEPENDS ${WF_PIC_OUTPUTS} "${WF_PIC_DIR}/tools/check_layout.py"
  COMMENT "Checking the pictures' format and sizes"
  VERBATIM)

add_custom_target(wf_pictures ALL DEPENDS ${WF_PIC_OUTPUTS} "${WF_PIC_LAYOUT_STAMP}")

# The picture list of this build, for the contact sheets (one name a line).
string(REPLACE ";" "\n" names_text "${WF_PIC_NAMES}")
file(WRITE "${CMAKE_BINARY_DIR}/picture_names.txt" "${names_text}\n")

# The previews play the desktop game, which the web build does not make.
if(TARGET wumblefold)
  add_custom_target(wf_contact_sheets
    COMMAND ${WF_PYTHON} -B "${WF_PIC_DIR}/tools/contact_sheet.py" "${WF_RESOURCE_DIR}"
            "${CMAKE_BINARY_DIR}/picture_names.txt" "${CMAKE_BINARY_DIR}/contact_sheets"
    COMMAND ${WF_PYTHON} -B "${WF_PIC_DIR}/tools/preview.py" "$<TARGET_FILE:wumblefold>" "${WF_RESOURCE_DIR}"
            "${CMAKE_BINARY_DIR}/contact_sheets"
    DEPENDS wf_resources wumblefold "${WF_PIC_DIR}/tools/contact_sheet.py" "${WF_PIC_DIR}/tools/preview.py"
    COMMENT "Contact sheets of every picture in ${CMAKE_BINARY_DIR}/contact_sheets"
    VERBATIM)
endif()
