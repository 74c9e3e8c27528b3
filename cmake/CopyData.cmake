# Copies data/ into the build's program folder when a file is missing or the shipped one is newer.
# These are shipped copies only: the program writes nothing here (fonts.db, recent.txt and the
# like live in the user's data folder, seeded once from these), so a copy never touches user data.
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
