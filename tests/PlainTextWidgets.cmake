# Checks that the client shows text from outside as text: every label is made as a PlainLabel,
# every tool tip is set through SetPlainToolTip, every message box goes through the message-box
# service, and no widget is told to read its text as markup. Qt reads a label's, a tool tip's or a
# message box's text as HTML when it looks like HTML, and HTML can name a local file that Qt then
# reads whole; each kind of widget is made safe in one place, and this keeps it that way.
# Run: cmake -DSOURCE_DIR=<repository>/src -P PlainTextWidgets.cmake
cmake_policy(SET CMP0007 NEW)

# Each rule: a pattern, the one file allowed to use it (empty: none) and what to do instead.
set(rules
  "new QLabel[ (]|public QLabel[ {]|QLabel [A-Za-z_]+[({;]"
  "platform/PlainLabel.h"
  "make a label as a PlainLabel (platform/PlainLabel.h)"

  "setToolTip\\((.)"
  "platform/PlainLabel.cpp"
  "set a tool tip with SetPlainToolTip (platform/PlainLabel.h)"

  "QMessageBox[ (]|QMessageBox::(information|warning|critical|question|about)"
  "platform/MessageBoxes.cpp"
  "show a message box through the message-box service (platform/MessageBoxes.h)"

  "QToolTip::showText|QWhatsThis|setWhatsThis|setStatusTip"
  ""
  "show text in a PlainLabel or a tool tip set with SetPlainToolTip"

  "Qt::RichText|Qt::AutoText|Qt::MarkdownText|setMarkdown"
  ""
  "show the text as plain text"

  "setHtml\\("
  "platform/WebPanel.cpp"
  "only a web panel reads a page, and only as written anew by its filter")

# A tool tip copied from a control already set through SetPlainToolTip is already safe.
set(allowed_lines "copy->setToolTip\\(toolTip\\(\\)\\);")

set(faults 0)
file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.cpp)
list(LENGTH rules rule_items)
math(EXPR last_rule "${rule_items} / 3 - 1")
foreach(source IN LISTS sources)
  foreach(rule RANGE ${last_rule})
    math(EXPR at "${rule} * 3")
    list(GET rules ${at} pattern)
    math(EXPR at "${at} + 1")
    list(GET rules ${at} home)
    math(EXPR at "${at} + 1")
    list(GET rules ${at} instead)
    if(source STREQUAL home)
      continue()
    endif()
    file(STRINGS ${SOURCE_DIR}/${source} hits REGEX "${pattern}")
    foreach(hit IN LISTS hits)
      if(hit MATCHES "${allowed_lines}")
        continue()
      endif()
      string(STRIP "${hit}" hit)
      message(SEND_ERROR "src/${source}: \"${hit}\": ${instead}")
      math(EXPR faults "${faults} + 1")
    endforeach()
  endforeach()
endforeach()

if(faults GREATER 0)
  message(FATAL_ERROR "${faults} widget text(s) that Qt could read as markup")
endif()
