# Copies data/ into the program folder without overwriting what the user changed there
# (fonts.db, recent.txt and the like): a file is copied when it is missing or the shipped one is newer.
file(GLOB_RECURSE files RELATIVE ${SRC} ${SRC}/*)
foreach(f ${files})
  set(from ${SRC}/${f})
  set(to ${DST}/${f})
  if(NOT EXISTS ${to} OR ${from} IS_NEWER_THAN ${to})
    get_filename_component(dir ${to} DIRECTORY)
    file(MAKE_DIRECTORY ${dir})
    file(COPY_FILE ${from} ${to})
  endif()
endforeach()
