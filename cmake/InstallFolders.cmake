# include(cmake/InstallFolders.cmake) before the install rules of <folder>...
# set in knights_tour_install_folders: each install records, in
# install_folders.txt beside CMake's install_manifest.txt, the folders that
# it makes (those folders, the folders above them up to the prefix, and the
# prefix itself), so that cmake/uninstall.sh can take those away and no
# folder that was there.
#
# The record's first line is the prefix it is for; an install into another
# prefix starts it anew, and one into the same prefix adds what it made. The
# paths are handled as text, never as CMake lists, so that any byte but a
# line feed may be in them.

set(knights_tour_install_record ${CMAKE_BINARY_DIR}/install_folders.txt)
install(CODE "
    set(folders [==[${knights_tour_install_folders}]==])
    set(record [==[${knights_tour_install_record}]==])
    set(top \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
    set(made \"\")
    if(EXISTS \"\${record}\")
        file(READ \"\${record}\" made)
    endif()
    string(FIND \"\${made}\" \"\\n\" end)
    string(SUBSTRING \"\${made}\" 0 \${end} prefix)
    if(prefix STREQUAL top)
        math(EXPR end \"\${end} + 1\")
        string(SUBSTRING \"\${made}\" \${end} -1 made)
    else()
        set(made \"\")
    endif()
    foreach(folder IN LISTS folders)
        set(path \"\${top}/\${folder}\")
        while(NOT EXISTS \"\${path}\")
            string(FIND \"\\n\${made}\" \"\\n\${path}\\n\" known)
            if(known EQUAL -1)
                string(APPEND made \"\${path}\\n\")
            endif()
            if(path STREQUAL top)
                break()
            endif()
            get_filename_component(path \"\${path}\" DIRECTORY)
        endwhile()
    endforeach()
    file(WRITE \"\${record}\" \"\${top}\\n\${made}\")
" COMPONENT program)
