#pragma once
// The window's edit fields hold one line, as single-line edit controls do:
// text that is pasted, dropped or set keeps only what precedes its first
// line break (CR or LF), so no break ever reaches a remembered option. Nor
// does a length limit cut a long value that the settings file gave them.

class QLineEdit;

namespace quotary {

void MakeSingleLineField(QLineEdit& field);

}  // namespace quotary
