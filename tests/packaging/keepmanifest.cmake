# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command that installs from the build folder (cpack, cmake --install)
# with the user's own install manifest, which make uninstall reads, set aside
# and brought back afterwards: the command writes a manifest of its own.
#   run_keeping_manifest(<result> <stdout> <stderr> COMMAND <command>...)
# BUILD_DIR is the build folder; WORK_DIR names where the manifest waits.
function(run_keeping_manifest result_var out_var err_var)
  cmake_parse_arguments(RUN "" "" "COMMAND" ${ARGN})
  set(manifest "${BUILD_DIR}/install_manifest.txt")
  set(kept "${WORK_DIR}.user_install_manifest.txt")
  if(EXISTS "${manifest}")
    file(RENAME "${manifest}" "${kept}")
  endif()
  execute_process(COMMAND ${RUN_COMMAND} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  file(REMOVE "${manifest}")
  if(EXISTS "${kept}")
    file(RENAME "${kept}" "${manifest}")
  endif()
  set(${result_var} "${rc}" PARENT_SCOPE)
  set(${out_var} "${out}" PARENT_SCOPE)
  set(${err_var} "${err}" PARENT_SCOPE)
endfunction()
