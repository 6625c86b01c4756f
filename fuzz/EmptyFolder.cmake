# cmake -DFOLDER=PATH -P EmptyFolder.cmake: PATH exists and is empty.
file(REMOVE_RECURSE "${FOLDER}")
file(MAKE_DIRECTORY "${FOLDER}")
