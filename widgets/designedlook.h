#pragma once

class QWidget;

namespace aos::form {

// Gives a window made after the designed ones (the editor, the archive and the previews)
// the look of the knowledge-control windows, so that it reads as part of the same program:
// their silver background, Arial captions, and buttons in bold Arial with the glyph of their
// role. The window's layout and its text views, tables and documents stay as they are. Call
// it first thing in the constructor: the controls are styled when the window is first
// polished, whatever was made after the call.
void applyDesignedLook(QWidget *window);

} // namespace aos::form
