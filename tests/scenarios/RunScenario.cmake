# Runs one headless scenario (see CMakeLists.txt) and fails with the differences.
# Each run has a folder of its own under RUNS (NAME-XXXXXX, made by mktemp), so that two ctest
# runs on one build never share a data folder; a passing run's folder is removed, a failing
# one's is kept and named.
get_filename_component(name ${SCRIPT} NAME_WE)
file(MAKE_DIRECTORY ${RUNS})
execute_process(COMMAND mktemp -d ${RUNS}/${name}-XXXXXX
                OUTPUT_VARIABLE WORK OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)

set(args)
set(want_exit 0)
set(want_stderr)
set(want_png)
set(next_runs)
file(STRINGS ${SCRIPT} header REGEX "^# (args|exit|stderr|png|next run): ")
foreach(line ${header})
  if(line MATCHES "^# args: (.*)$")
    separate_arguments(more UNIX_COMMAND "${CMAKE_MATCH_1}")
    list(APPEND args ${more})
  elseif(line MATCHES "^# exit: ([0-9]+)")
    set(want_exit ${CMAKE_MATCH_1})
  elseif(line MATCHES "^# stderr: (.*)$")
    list(APPEND want_stderr "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^# png: (.*)$")
    list(APPEND want_png "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^# next run: (.*)$")
    list(APPEND next_runs "${CMAKE_MATCH_1}")
  endif()
endforeach()

execute_process(
  COMMAND ${SUDOKU} --headless --data-dir ${WORK}/data --script ${SCRIPT} ${args}
  WORKING_DIRECTORY ${WORK}
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
# Later runs of the game on the same data folder (a script beside this one, e.g. NAME.run2),
# each with the same launch options; their output follows the first run's.
get_filename_component(script_dir ${SCRIPT} DIRECTORY)
foreach(next ${next_runs})
  if(rc STREQUAL "0")
    execute_process(
      COMMAND ${SUDOKU} --headless --data-dir ${WORK}/data --script ${script_dir}/${next} ${args}
      WORKING_DIRECTORY ${WORK}
      OUTPUT_VARIABLE more_out ERROR_VARIABLE more_err RESULT_VARIABLE rc)
    string(APPEND out "${more_out}")
    string(APPEND err "${more_err}")
  endif()
endforeach()
file(WRITE ${WORK}/stdout.txt "${out}")
file(WRITE ${WORK}/stderr.txt "${err}")

set(expected "")
if(EXISTS ${EXPECTED})
  file(READ ${EXPECTED} expected)
endif()
set(failures)
if(NOT rc STREQUAL want_exit)
  list(APPEND failures "exit code ${rc}, wanted ${want_exit}")
endif()
if(NOT out STREQUAL expected)
  list(APPEND failures "standard output differs from ${EXPECTED}:\n--- got\n${out}--- wanted\n${expected}---")
endif()
foreach(text ${want_stderr})
  string(FIND "${err}" "${text}" at)
  if(at EQUAL -1)
    list(APPEND failures "standard error lacks: ${text}")
  endif()
endforeach()
foreach(png ${want_png})
  if(NOT EXISTS ${WORK}/${png})
    list(APPEND failures "no ${png} was written")
  else()
    file(READ ${WORK}/${png} magic LIMIT 8 HEX)
    if(NOT magic STREQUAL "89504e470d0a1a0a")
      list(APPEND failures "${png} is not a PNG file (starts with ${magic})")
    endif()
  endif()
endforeach()
if(failures)
  string(JOIN "\n" text ${failures})
  message(FATAL_ERROR "${text}\nstandard error:\n${err}\nthe run's folder: ${WORK}")
endif()
file(REMOVE_RECURSE ${WORK})
