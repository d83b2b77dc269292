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
