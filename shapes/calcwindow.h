#pragma once
#include "machine/formbase.h"
#include <QList>
#include <QPointF>
#include <QPolygonF>
#include <initializer_list>
#include <type_traits>
#include <utility>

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
    // Copies the boxes into the setup window as text, then hides: a wing
    // panel's into the wing setup window, a foam shape's into the foam setup
    // window.
    virtual void TransferToSetup();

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
    // The offsets along the wire of the root end and the tip end (the
    // tapered windows have them the other way round); the leading-edge
    // windows have none.
    QLineEdit* Text4 = nullptr;
    QLineEdit* Text5 = nullptr;
    CalcDiagram* Picture1 = nullptr;

protected:
    // What a calculator sets up: the left or the right panel of a wing, or
    // a foam shape. The piece decides which way up the diagram stands.
    enum class Piece { LeftWing, RightWing, Shape };
    enum class Notes { All, WithoutFirst };
    CalculatorWindow(const char* name, const QString& caption, Piece piece,
                     Notes notes = Notes::All);

    Piece piece() const { return piece_; }

    // What tells one window of a family from the others.
    enum class Placement {
        EachActivation,   // where child windows stand, each time it is activated
        None,             // left where it is
    };
    struct Identity {
        const char* name;
        const char* caption;
        Piece piece;
        Placement placement;
        CalculatorWindow* (*mirror)();   // the window of the other side; none for a foam shape
    };

    // A family's window in one table: its boxes, made in the table's order,
    // those with a label then standing in that order in the column beside
    // the picture; then the panel and the dimension lines with the boxes
    // laid over them.
    using Member = QLineEdit* CalculatorWindow::*;
    enum class Use {
        Input,
        Result,
        // The swept windows' gaps: typed in one side's window, worked out
        // in the other's.
        TypedOnTheRight,
        TypedOnTheLeft,
    };
    struct Box {
        Member box;   // named as its member is
        Use use;
        const char* label = nullptr;        // none: on a dimension line, or not shown
        const char* shapeLabel = nullptr;   // a foam shape's label, where it differs
        const char* pairedAs = nullptr;     // the mirror step's pairing, where the sides name it apart
    };
    struct Dimension {
        QPointF from, to;
        Member box;
        Member boxOnTheRight = nullptr;     // the right-hand window's box, where it differs
    };
    void build(std::initializer_list<Box> boxes, const QPolygonF& panel,
               std::initializer_list<Dimension> dimensions);

    // Calculate's reading of the input boxes and showing of the results,
    // each a table of box and quantity.
    template <class Inputs>
    Inputs readInputs(std::initializer_list<std::pair<Member, double Inputs::*>> rows) const {
        Inputs in;
        for (const auto& [box, field] : rows) in.*field = number(this->*box);
        return in;
    }
    template <class Quantities>
    void showResults(const Quantities& q,
                     std::initializer_list<std::pair<Member, double std::type_identity_t<Quantities>::*>> rows) {
        for (const auto& [box, field] : rows) showResult(this->*box, q.*field);
    }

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

    // The box a foam shape hands on as its desired left size.
    Member desiredLeftSize = &CalculatorWindow::Text9;

private:
    static const char* nameOf(Member box);
    QLineEdit* newBox(const char* name);
    QLineEdit* inputPairedAs(const QString& pairing) const;

    Piece piece_;
    struct Input {
        QString pairing;   // the name its counterpart on the other side has
        QLineEdit* box;
    };
    QList<Input> inputs_;
};

// A family of calculators: its windows share a rule and each keeps a set
// of that rule's quantities.
template <class Q>
class CalculatorFamily : public CalculatorWindow {
public:
    using Quantities = Q;

protected:
    CalculatorFamily(const char* name, const QString& caption, Piece piece, Q& quantities,
                     Notes notes = Notes::All)
        : CalculatorWindow(name, caption, piece, notes), q_(quantities) {}

    Q& q_;
};

// One calculator window, of its family, made from its identity: the one
// instance of the run, and the quantities its calculations keep.
template <class Self, class Family>
class OneCalculator : public Family {
public:
    // Kept for the whole run, also while the window is closed: a step that
    // fails carries the value of the last calculation.
    static inline typename Family::Quantities quantities;

    // Created at first use and again after its close box.
    static Self* instance() { return slot().get(); }
    static bool loaded() { return slot().isLoaded(); }

    void Form_Activate() override {
        if (identity_.placement == CalculatorWindow::Placement::EachActivation) this->placeStandard();
    }

protected:
    explicit OneCalculator(const CalculatorWindow::Identity& identity)
        : Family(identity.name, QString::fromLatin1(identity.caption), identity.piece, quantities),
          identity_(identity) {}

    CalculatorWindow* mirror() override { return identity_.mirror ? identity_.mirror() : nullptr; }

private:
    static FormSlot<Self>& slot() {
        static FormSlot<Self> one;
        return one;
    }
    CalculatorWindow::Identity identity_;
};
