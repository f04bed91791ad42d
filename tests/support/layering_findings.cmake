# Shared by the layering checks (tests/game/layering, tests/engine/layering):
# a check run over its own tree of planted faults is given
# -DEXPECT_FINDINGS=<n> and passes exactly when it found n. <found> holds one
# finding a line; <what> names them in the messages. A macro, so that its
# return() ends the calling check.
macro(lh_layering_expect_findings check found what)
  if(DEFINED EXPECT_FINDINGS)
    string(REGEX MATCHALL "\n" lh_layering_lines "${found}")
    list(LENGTH lh_layering_lines lh_layering_count)
    if(NOT lh_layering_count EQUAL EXPECT_FINDINGS)
      message(FATAL_ERROR "${check}: found ${lh_layering_count} ${what} where ${EXPECT_FINDINGS} were planted:\n${found}")
    endif()
    message(STATUS "${check}: the ${lh_layering_count} planted ${what} are found")
    return()
  endif()
endmacro()
