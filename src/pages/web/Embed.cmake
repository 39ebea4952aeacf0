# Writes a C++ source defining one string constant per name, holding its text
# files one after the other, so that the player's scripts and style, kept as
# readable files here, are built into the programs. Run as:
#   cmake -DOUTPUT=file.cpp -DNAMES=A,B -DFILES=a1+a2,b -P Embed.cmake
string(REPLACE "," ";" NAMES "${NAMES}")
string(REPLACE "," ";" FILES "${FILES}")
set(text "// Made at build time from src/pages/web/ by Embed.cmake: do not edit.\n")
string(APPEND text "#include \"pages/WebPage.h\"\n")
foreach(name parts IN ZIP_LISTS NAMES FILES)
  string(REPLACE "+" ";" parts "${parts}")
  string(APPEND text "const char* const ${name} =")
  foreach(file IN LISTS parts)
    file(READ ${file} content)
    string(FIND "${content}" ")skelvn_asset\"" clash)
    if(NOT clash EQUAL -1)
      message(FATAL_ERROR "${file} holds the closing mark of the raw string")
    endif()
    # Inside the page a closing tag would end the script or the style early.
    string(TOLOWER "${content}" lower)
    string(REGEX MATCH "</(script|style)" early "${lower}")
    if(early)
      # The fault comes before the file's name: CMake wraps a message at a
      # width, so words after a long path could be split across lines.
      message(FATAL_ERROR "Holds ${early}, which would end its element in the page: ${file}")
    endif()
    string(APPEND text "\n    R\"skelvn_asset(${content})skelvn_asset\"")
  endforeach()
  string(APPEND text ";\n")
endforeach()
file(WRITE ${OUTPUT}.new "${text}")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
