# Runs PROGRAM with ARGUMENT and writes what it prints to OUTPUT (for files a build makes with
# the program itself, such as its shell completion). Fails when the program does.
# Without a translation: what the build writes never depends on the builder's language.
set(ENV{LC_ALL} C.UTF-8)
unset(ENV{LANGUAGE})
execute_process(COMMAND "${PROGRAM}" "${ARGUMENT}" OUTPUT_FILE "${OUTPUT}.new" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    file(REMOVE "${OUTPUT}.new")
    message(FATAL_ERROR "${PROGRAM} ${ARGUMENT} failed: ${result}")
endif()
file(RENAME "${OUTPUT}.new" "${OUTPUT}")
