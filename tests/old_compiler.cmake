# Configures the project with a clang older than 15 (Debian 12's default clang is 14) in a folder of its own and
# expects the configuration to stop with a message naming the compilers that work.
#   cmake -DSOURCE=<project> -DWORK=<scratch folder> -P old_compiler.cmake
foreach(name clang++-14 clang++-13 clang++-12 clang++-11 clang++)
  find_program(candidate ${name} NO_CACHE)
  if(candidate)
    execute_process(COMMAND ${candidate} -dumpversion OUTPUT_VARIABLE version OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(version VERSION_LESS 15)
      set(old ${candidate})
      break()
    endif()
  endif()
  unset(candidate)
endforeach()
if(NOT old)
  message("SKIPPED: no clang older than 15 on this machine")
  return()
endif()

file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE} -B ${WORK} -DCMAKE_CXX_COMPILER=${old}
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(REMOVE_RECURSE ${WORK})
if(status EQUAL 0)
  message(FATAL_ERROR "the project was configured with clang ${version} (${old})")
endif()
string(REGEX REPLACE "[ \n]+" " " flat "${err}")  # as CMake wrapped it
if(NOT flat MATCHES "g\\+\\+ 12 or later" OR NOT flat MATCHES "clang 15 or later")
  message(FATAL_ERROR "clang ${version} was refused without naming the compilers that work:\n${err}")
endif()
message("clang ${version} refused:\n${err}")
