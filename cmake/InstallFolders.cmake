# include(cmake/InstallFolders.cmake) before the install rules of <folder>...
# set in knights_tour_install_folders: the install records, deepest first, in
# install_folders.txt beside CMake's install_manifest.txt, each of those
# folders (and of the folders above them, up to the prefix) that it makes,
# so that an uninstall can take those away and no folder that was there.

set(knights_tour_install_record ${CMAKE_BINARY_DIR}/install_folders.txt)
install(CODE "
    set(folders \"${knights_tour_install_folders}\")
    set(record \"${knights_tour_install_record}\")
    set(made \"\")
    if(EXISTS \"\${record}\")
        file(STRINGS \"\${record}\" made)
    endif()
    set(top \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
    foreach(folder IN LISTS folders)
        set(path \"\${top}/\${folder}\")
        while(NOT EXISTS \"\${path}\" AND NOT path STREQUAL top)
            list(APPEND made \"\${path}\")
            get_filename_component(path \"\${path}\" DIRECTORY)
        endwhile()
    endforeach()
    list(REMOVE_DUPLICATES made)
    list(SORT made ORDER DESCENDING)
    list(JOIN made \"\\n\" lines)
    file(WRITE \"\${record}\" \"\${lines}\\n\")
" COMPONENT program)
