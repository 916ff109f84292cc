# The inputs the fuzz targets start from besides their own kept inputs
# (fuzz/corpus, fuzz/regressions): the example dialogues and the transcript
# cases, taken at build time, so that no seed is a copy kept by hand. The
# dialogues seed the two programs' targets; what the programs printed for them
# (the cases' expected outputs, the examples' among them, and the recorded
# terminal sessions) seeds the transcript reader's.
#
# huckel_fuzz_seeds(<folder>) copies, when the target fuzz_seeds is built,
#   examples/<program>-<name>.txt                  to <folder>/<program>_dialogue/<program>-<name>
#   tests/transcripts/cases/<program>/<name>.in   to <folder>/<program>_dialogue/case-<name>
#   tests/transcripts/cases/<program>/<file>.out  to <folder>/transcript_read/<program>-<file>.out
#   tests/pimol/recordings/<file>.typescript      to <folder>/transcript_read/<file>.typescript
function(huckel_fuzz_seeds folder)
  get_filename_component(root ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/.. ABSOLUTE)
  set(sources)  # pairs: a file of the tree, and its seed's path under <folder>
  foreach(program pinet piroot)
    file(GLOB examples CONFIGURE_DEPENDS ${root}/examples/${program}-*.txt)
    file(GLOB cases CONFIGURE_DEPENDS ${root}/tests/transcripts/cases/${program}/*.in)
    file(GLOB transcripts CONFIGURE_DEPENDS ${root}/tests/transcripts/cases/${program}/*.out)
    foreach(example ${examples})
      get_filename_component(name ${example} NAME_WE)
      list(APPEND sources ${example} ${program}_dialogue/${name})
    endforeach()
    foreach(case ${cases})
      get_filename_component(name ${case} NAME_WE)
      list(APPEND sources ${case} ${program}_dialogue/case-${name})
    endforeach()
    foreach(transcript ${transcripts})
      get_filename_component(name ${transcript} NAME)
      list(APPEND sources ${transcript} transcript_read/${program}-${name})
    endforeach()
  endforeach()
  file(GLOB recordings CONFIGURE_DEPENDS ${root}/tests/pimol/recordings/*.typescript)
  foreach(recording ${recordings})
    get_filename_component(name ${recording} NAME)
    list(APPEND sources ${recording} transcript_read/${name})
  endforeach()
  set(seeds)
  while(sources)
    list(POP_FRONT sources source name)
    set(seed ${folder}/${name})
    add_custom_command(OUTPUT ${seed} COMMAND ${CMAKE_COMMAND} -E copy ${source} ${seed} DEPENDS ${source})
    list(APPEND seeds ${seed})
  endwhile()
  add_custom_target(fuzz_seeds ALL DEPENDS ${seeds})
endfunction()
