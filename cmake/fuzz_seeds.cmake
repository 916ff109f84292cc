# The dialogues the fuzz targets of the two programs start from besides their
# own kept inputs (fuzz/corpus, fuzz/regressions): the example dialogues and the
# transcript cases, taken at build time, so that no seed is a copy kept by hand.
#
# huckel_fuzz_seeds(<folder>) copies, when the target fuzz_seeds is built,
#   examples/<program>-<name>.txt                  to <folder>/<program>_dialogue/<program>-<name>
#   tests/transcripts/cases/<program>/<name>.in   to <folder>/<program>_dialogue/case-<name>
function(huckel_fuzz_seeds folder)
  get_filename_component(root ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/.. ABSOLUTE)
  set(seeds)
  foreach(program pinet piroot)
    file(GLOB examples CONFIGURE_DEPENDS ${root}/examples/${program}-*.txt)
    file(GLOB cases CONFIGURE_DEPENDS ${root}/tests/transcripts/cases/${program}/*.in)
    set(sources)
    foreach(example ${examples})
      get_filename_component(name ${example} NAME_WE)
      list(APPEND sources ${example} ${name})
    endforeach()
    foreach(case ${cases})
      get_filename_component(name ${case} NAME_WE)
      list(APPEND sources ${case} case-${name})
    endforeach()
    while(sources)
      list(POP_FRONT sources source name)
      set(seed ${folder}/${program}_dialogue/${name})
      add_custom_command(OUTPUT ${seed} COMMAND ${CMAKE_COMMAND} -E copy ${source} ${seed} DEPENDS ${source})
      list(APPEND seeds ${seed})
    endwhile()
  endforeach()
  add_custom_target(fuzz_seeds ALL DEPENDS ${seeds})
endfunction()
