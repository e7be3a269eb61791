#pragma once
#include "machine/formbase.h"
#include <QList>

class AsxToolbar;
class CalcDiagram;
class QLabel;
class QLineEdit;

// What every tower-chord and swept-wing calculator shares: the toolbar
// with Calculate and Done, the notes, the two foam blank boxes and the
// picture with the boxes on it. The windows never show a message: a result
// that cannot be worked out or shown leaves its box as it was.
class CalculatorWindow : public FormBase {
    Q_OBJECT
public:
    // 1 "Calculate", 2 "Done"; any other button does nothing.
    void asxToolbar1_ButtonClick(int index);
    virtual void CalculateValues() = 0;
    // Copies the boxes into the setup window as text, then hides.
    virtual void TransferToSetup() = 0;

    AsxToolbar* asxToolbar1 = nullptr;
    QLineEdit* Text7 = nullptr;    // foam blank depth
    QLineEdit* Text8 = nullptr;    // foam blank width
    CalcDiagram* Picture1 = nullptr;

protected:
    // What a calculator sets up: the left or the right panel of a wing, or
    // a foam shape. The piece decides which way up the diagram stands.
    enum class Piece { LeftWing, RightWing, Shape };
    enum class Notes { All, WithoutFirst };
    CalculatorWindow(const char* name, const QString& caption, Piece piece,
                     Notes notes = Notes::All);

    Piece piece() const { return piece_; }

    // A box the operator types into, and a red locked one for a result. The
    // mirror step hands an input box's text to the mirror's input box of the
    // same name, or of the same pairing name where the two sides name the
    // box differently.
    QLineEdit* inputBox(const char* name, const char* pairedAs = nullptr);
    QLineEdit* resultBox(const char* name);

    // The other side of a wing piece: the window of the same family for
    // the other panel. A foam shape has none.
    virtual CalculatorWindow* mirror() { return nullptr; }
    // Calculate's mirror step: hides the mirror window and gives it what
    // the operator typed here, so that switching the panel side finds the
    // inputs already there. Its results stay as they were until its own
    // Calculate. Two sides whose inputs do not pair one to one by name are
    // no mirrors: nothing is copied, rather than some inputs of the other
    // side left from an earlier panel beside the new ones.
    void keepMirrorInStep();

    // A box's leading number, 0 when it has none; no number (NaN) when it
    // is too large to read, which fails every step that uses it.
    static double number(const QLineEdit* box);
    // The two-decimal display of a result; a value too large for it leaves
    // the box as it was.
    static void showResult(QLineEdit* box, double value);
    // The foam blank boxes, with the machine's allowances when the setup
    // window asks for oversize foam; its greyed state leaves both alone.
    void showBlankSize(double depth, double width);

    // The boxes Done hands on, as the family holds them (as inputs or as
    // results, under the same names in every family).
    struct Handed {
        const QLineEdit* span;          // Text1
        const QLineEdit* rootChord;     // Text12, calculated
        const QLineEdit* tipChord;      // Text13, calculated
        const QLineEdit* desiredRoot;   // Text9 (desired left size)
        const QLineEdit* desiredTip;    // Text10 (desired right size)
        const QLineEdit* offset;        // Text11: offset, or sweep in degrees
    };
    virtual Handed handedOn() const = 0;

    // Done of the wing windows: span, tower chords, desired chords, offset
    // (or sweep) and blank size into the wing setup window.
    void transferToWingSetup();
    // Done of the foam-shape windows; desiredLeft is the box that holds the
    // desired left size.
    void transferToFoamSetup(const QLineEdit* desiredLeft);

private:
    QLineEdit* newBox(const char* name);
    QLineEdit* inputPairedAs(const QString& pairing) const;

    Piece piece_;
    struct Input {
        QString pairing;   // the name its counterpart on the other side has
        QLineEdit* box;
    };
    QList<Input> inputs_;
};
