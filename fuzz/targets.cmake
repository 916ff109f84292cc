# Every fuzz target (fuzz/<name>_target.cpp) with the libraries it links, as
# "name=library,library", for the fuzz build (fuzz/CMakeLists.txt) and for
# the suite's replays of its inputs (tests/fuzz_replay/). pimol's targets link
# pimol's own libraries, one a folder, so that a source added to a folder is
# built into them without a word here.
set(HUCKEL_FUZZ_TARGETS
  fixed_read=console
  free_read=console
  layout_write=console
  pinet_dialogue=pinet_stages
  piroot_dialogue=piroot_stages)
set(PIMOL_FUZZ_TARGETS
  transcript_read=pimol_transcript
  table_read=pimol_molecule
  screen_read=pimol_screen
  molecule_input=pimol_dialogue,pinet_stages
  v3000_read=pimol_molecule
  engine_run=pimol_engine)
# The targets that read the shipped parameter table by its path (SHIPPED_PARAMETER_TABLE).
set(PIMOL_FUZZ_TABLE_READERS molecule_input v3000_read)

# huckel_fuzz_target(ENTRY NAME LIBRARIES): the name and the libraries (a list) of one entry.
function(huckel_fuzz_target entry name libraries)
  string(REPLACE "=" ";" parts ${entry})
  list(GET parts 0 target)
  list(GET parts 1 linked)
  string(REPLACE "," ";" linked ${linked})
  set(${name} ${target} PARENT_SCOPE)
  set(${libraries} ${linked} PARENT_SCOPE)
endfunction()
