# Fails when a source file includes a header of a layer above its own.
# Run at every build (lumox_check_layers), so a wrong include stops the build
# even when the header alone would have compiled.
#
#   cmake -DROOT=<source dir> -P CheckLayers.cmake

set(layers foundation script scenario game builtins app)
set(failures "")
list(LENGTH layers count)
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
  list(GET layers ${i} layer)
  # The layers this one must not reach.
  set(above "")
  math(EXPR next "${i} + 1")
  if(next LESS_EQUAL last)
    foreach(j RANGE ${next} ${last})
      list(GET layers ${j} upper)
      list(APPEND above ${upper})
    endforeach()
  endif()
  if(NOT above)
    continue()
  endif()
  list(JOIN above "|" pattern)
  file(GLOB_RECURSE files "${ROOT}/${layer}/*.h" "${ROOT}/${layer}/*.cpp")
  foreach(file IN LISTS files)
    file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"(${pattern})/")
    foreach(line IN LISTS lines)
      file(RELATIVE_PATH rel "${ROOT}" "${file}")
      string(STRIP "${line}" line)
      list(APPEND failures "  ${rel}: ${line}")
    endforeach()
  endforeach()
endforeach()

if(failures)
  list(JOIN failures "\n" text)
  message(FATAL_ERROR "A file includes a header of a higher layer "
    "(foundation <- script <- scenario <- game <- builtins <- app):\n${text}")
endif()
