// The program's open and save dialogs. Qt's own dialog is used with the
// name-only icon provider: the usual one reads a file's first bytes to guess
// its type, and in /proc that read (of kmsg) never returns.
#pragma once

class QFileDialog;

namespace nocturva {

// Makes a file dialog safe to browse anywhere, /proc and FIFOs included.
void makeBrowsingSafe(QFileDialog &dialog);

}  // namespace nocturva
