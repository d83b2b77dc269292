# Build settings shared by every target of the project.

# The system's own texts stand in the sources as readable UTF-8 and must be
# Shift-JIS bytes at run time, exactly as the games' data files hold them.
add_compile_options(-finput-charset=UTF-8 -fexec-charset=CP932)
add_compile_options(-Wall -Wextra -Wno-unused-parameter)

if(LUMOX_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined)
endif()

# lumox_subsystem(NAME DIRS dir... [EXCLUDE file...] [LIBS lib...])
# A static library of every .cpp below the given folders; an interface
# library while a subsystem has no sources yet, so dependants link either way.
function(lumox_subsystem NAME)
  cmake_parse_arguments(ARG "" "" "DIRS;EXCLUDE;LIBS" ${ARGN})
  set(sources "")
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/${dir}/*.cpp")
    list(APPEND sources ${found})
  endforeach()
  foreach(ex IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "/${ex}$")
  endforeach()
  if(sources)
    add_library(${NAME} STATIC ${sources})
    target_include_directories(${NAME} PUBLIC "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${NAME} PUBLIC ${ARG_LIBS})
  else()
    add_library(${NAME} INTERFACE)
    target_include_directories(${NAME} INTERFACE "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${NAME} INTERFACE ${ARG_LIBS})
  endif()
endfunction()

# lumox_batch_sources(TARGET MAX_FILES source...)
# Compiles the sources of a target in batches (a unity build): each batch is
# one translation unit that includes its files one after another, so the
# headers they share are read, instantiated and optimised once per batch
# rather than once per file. A clean build of the test programs costs about a
# third of what it costs file by file.
#
# Files of one batch share one scope, so a batch holds only files that are
# likely to agree on their names: files of one folder whose first
# same-folder #include (their fixture, e.g. "CampFixture.h") is the same,
# at most MAX_FILES of them. Names at file scope, anonymous namespaces
# included, must still differ between such files; a clash is a compile
# error naming both files. LUMOX_UNITY=OFF compiles file by file.
function(lumox_batch_sources TARGET MAX_FILES)
  if(NOT LUMOX_UNITY)
    return()
  endif()
  set(keys "")
  foreach(src IN LISTS ARGN)
    get_filename_component(dir "${src}" DIRECTORY)
    file(RELATIVE_PATH key "${PROJECT_SOURCE_DIR}" "${dir}")
    file(STRINGS "${src}" fixture REGEX "^#include \"[^\"/]+\\.h\"" LIMIT_COUNT 1)
    if(fixture)
      string(REGEX REPLACE "^#include \"([^\"]+)\\.h\".*" "\\1" fixture "${fixture}")
      string(APPEND key "/${fixture}")
    endif()
    string(MAKE_C_IDENTIFIER "${key}" key)
    if(NOT key IN_LIST keys)
      list(APPEND keys "${key}")
      set(files_${key} "")
    endif()
    list(APPEND files_${key} "${src}")
  endforeach()
  foreach(key IN LISTS keys)
    # Even batches: 11 files at MAX_FILES 10 make batches of 6 and 5.
    list(LENGTH files_${key} count)
    math(EXPR batches "(${count} + ${MAX_FILES} - 1) / ${MAX_FILES}")
    set(index 0)
    foreach(src IN LISTS files_${key})
      math(EXPR batch "${index} * ${batches} / ${count}")
      set_source_files_properties("${src}" PROPERTIES UNITY_GROUP "${key}_${batch}")
      math(EXPR index "${index} + 1")
    endforeach()
  endforeach()
  set_target_properties(${TARGET} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
  # The batches follow the #include lines, so an edited file regroups them.
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ARGN})
endfunction()

# lumox_soname(VAR NAME LIBDIRS DEFAULT)
# The file name (its SONAME) under which the dynamic loader finds library
# NAME, read from the library the linker would take; DEFAULT when it cannot
# be read. A cache entry, so a package build may set it.
function(lumox_soname VAR NAME LIBDIRS DEFAULT)
  if(DEFINED CACHE{${VAR}})
    return()
  endif()
  set(found "${DEFAULT}")
  find_library(lumox_soname_${NAME} NAMES ${NAME} HINTS ${LIBDIRS})
  if(lumox_soname_${NAME} AND CMAKE_OBJDUMP)
    execute_process(COMMAND "${CMAKE_OBJDUMP}" -p "${lumox_soname_${NAME}}"
                    OUTPUT_VARIABLE dump ERROR_QUIET RESULT_VARIABLE failed)
    if(NOT failed AND dump MATCHES "SONAME +([^ \n]+)")
      set(found "${CMAKE_MATCH_1}")
    endif()
  endif()
  set(${VAR} "${found}" CACHE STRING "File name the dynamic loader opens ${NAME} by")
endfunction()
