# cmake -D FROM=folder -D TO=folder -P CopyChanged.cmake
# Copies the files whose content differs, so that the others keep their time and cause no rebuild.
file(GLOB_RECURSE files RELATIVE ${FROM} ${FROM}/*)
foreach(file ${files})
    configure_file(${FROM}/${file} ${TO}/${file} COPYONLY)
endforeach()
