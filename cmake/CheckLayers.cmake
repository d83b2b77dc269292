# Fails when a source file includes a header of a layer above its own, or,
# inside the game layer, of a floor above its own. Run at every build
# (lumox_check_layers), so a wrong include stops the build even when the
# header alone would have compiled.
#
#   cmake -DROOT=<source dir> -P CheckLayers.cmake
#
# Each unit is a folder; a file in a unit may include headers of its own unit
# and of the units before it in the list. The game layer's floors, lowest
# first: the window kit, the world, the save files, the screens.

set(units
  foundation script scenario
  game/kit game/world game/saves game/ui
  builtins app)
set(failures "")
list(LENGTH units count)
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
  list(GET units ${i} unit)
  # The units this one must not reach.
  set(above "")
  math(EXPR next "${i} + 1")
  if(next LESS_EQUAL last)
    foreach(j RANGE ${next} ${last})
      list(GET units ${j} upper)
      list(APPEND above ${upper})
    endforeach()
  endif()
  if(NOT above)
    continue()
  endif()
  list(JOIN above "|" pattern)
  file(GLOB_RECURSE files "${ROOT}/${unit}/*.h" "${ROOT}/${unit}/*.cpp")
  foreach(file IN LISTS files)
    file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"(${pattern})/")
    foreach(line IN LISTS lines)
      file(RELATIVE_PATH rel "${ROOT}" "${file}")
      string(STRIP "${line}" line)
      list(APPEND failures "  ${rel}: ${line}")
    endforeach()
  endforeach()
endforeach()

# Every file of the game layer lives on one of its floors.
file(GLOB loose "${ROOT}/game/*.h" "${ROOT}/game/*.cpp")
foreach(file IN LISTS loose)
  file(RELATIVE_PATH rel "${ROOT}" "${file}")
  list(APPEND failures "  ${rel}: not on a floor of the game layer")
endforeach()

if(failures)
  list(JOIN units " <- " order)
  list(JOIN failures "\n" text)
  message(FATAL_ERROR "A file includes a header of a higher layer or floor "
    "(${order}):\n${text}")
endif()
