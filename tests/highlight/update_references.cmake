# Rewrites every reference token file from the current engine:
#   cmake --build build --target update_highlight_references
# Run it only after a deliberate change of the engine or a grammar, and read the diff.
file(GLOB inputs "${REFERENCES}/*/*")
foreach(input IN LISTS inputs)
  if(input MATCHES "\\.tokens$")
    continue()
  endif()
  get_filename_component(folder "${input}" DIRECTORY)
  get_filename_component(grammar "${folder}" NAME)
  execute_process(COMMAND "${CLI}" tokens --grammar "${grammar}" "${input}"
    OUTPUT_FILE "${input}.tokens" RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "quillon-cli tokens failed on ${input}")
  endif()
endforeach()
