// Qt's own file dialog opens small, with columns that cut Japanese file names
// and type names short ("オリオン座の…3日.BMP", "W…像"). Every file dialog of
// the program opens wide enough and sizes its columns to their contents once
// a folder is listed; the user can still drag them narrower or wider. File
// types are named from the file name, never by reading the file: a pipe or a
// device in a browsed folder would otherwise hang the dialog.
#pragma once

class QApplication;
class QFileDialog;

namespace nocturva {

// Opens `dialog` at a comfortable size and keeps its columns fitted to what
// each listed folder holds. Does nothing to a dialog without Qt's own widgets
// (a desktop's native dialog lays itself out).
void fitFileDialog(QFileDialog &dialog);

// Applies fitFileDialog to every file dialog the application shows.
void fitEveryFileDialog(QApplication &app);

}  // namespace nocturva
