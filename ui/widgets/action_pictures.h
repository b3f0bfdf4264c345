#pragma once
// The actions' 16 x 16 pictures, drawn by the program itself so that they
// look the same on every desktop.

#include <QIcon>

namespace quotary {

// The indexes of the actions' pictures.
enum ActionPictureIndex : int {
    picOpenFile = 0,
    picReloadFile = 1,
    picGenerateString = 3,
    picClose = 4,
    picInfo = 5,
    picCopy = 7,
    picPaste = 8,
    picOptions = 9,
    picGenerateCopyHide = 10,
    picTextFromDeclaration = 11,
};

// The picture at an index; an index without a picture gives a null icon.
QIcon ActionPicture(int index);

}  // namespace quotary
