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
    // The boxes every family has, under the same names and for the same
    // quantities; each family makes them, as inputs or as results, in the
    // order its window lays them out.
    QLineEdit* Text9 = nullptr;    // desired root chord (left size)
    QLineEdit* Text10 = nullptr;   // desired tip chord (right size)
    QLineEdit* Text14 = nullptr;   // distance between the towers
    QLineEdit* Text1 = nullptr;    // span (cut width)
    QLineEdit* Text11 = nullptr;   // root / tip offset; the sweep angle in the swept windows
    QLineEdit* Text12 = nullptr;   // calculated root chord (left size)
    QLineEdit* Text13 = nullptr;   // calculated tip chord (right size)
    QLineEdit* Text6 = nullptr;    // root chord's extent along the rails
    // The gaps between the panel's ends and their towers: Text2 at the root
    // end, Text3 at the tip end; the right-hand swept window has them the
    // other way round.
    QLineEdit* Text2 = nullptr;
    QLineEdit* Text3 = nullptr;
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
