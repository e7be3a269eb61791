#pragma once
#include <initializer_list>

class FormBase;
class QHBoxLayout;
class QLabel;
class QPushButton;

// What the about window and the start-up window both show: the program
// picture, title, version, maker, disclaimer and the "&System Info..."
// button, laid out the same way in both.
struct AboutBlock {
    QLabel* picIcon = nullptr;
    QLabel* lblTitle = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* lblDescription = nullptr;
    QLabel* lblDisclaimer = nullptr;
    QPushButton* cmdSysInfo = nullptr;
    // The button row, right-aligned and ending with cmdSysInfo, for a
    // window's own buttons.
    QHBoxLayout* buttons = nullptr;
};

// Builds the block as the whole layout of `form`. `underDescription` are
// lines of the window's own shown below the description, in order.
AboutBlock buildAboutBlock(FormBase* form, std::initializer_list<QLabel*> underDescription = {});

// The caption "About " & title, and the texts of the block.
void fillAboutBlock(FormBase* form, const AboutBlock& block);

// A word-wrapping label carrying its control name.
QLabel* aboutLabel(FormBase* form, const char* name);
