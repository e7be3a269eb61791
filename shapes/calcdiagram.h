#pragma once
#include <QList>
#include <QPolygonF>
#include <QWidget>

class QLabel;
class QLineEdit;

// The calculators' picture: a top view of the machine with the two towers
// on their rails at the top and bottom, the wire line between them, the
// panel with one edge on the wire line, and a dimension line for every gap
// and offset, with its box laid over it. Labelled boxes stand in a column
// at the left edge.
//
// Shapes are given in a plan of their own: x runs from the wire line (0)
// along the rails (1 is the far side), y from the root-side tower (0) to the
// tip-side tower (1). A panel whose root stands at the lower tower is drawn
// mirrored.
class CalcDiagram : public QWidget {
    Q_OBJECT
public:
    CalcDiagram(bool rootAtTop, QWidget* parent);

    void setPanel(const QPolygonF& outline);
    // Places a labelled box in the column at the left edge.
    void addColumnBox(QLineEdit* box, const QString& label);
    // A dimension line in plan units, with its box (if any) over its middle.
    void addDimension(QPointF from, QPointF to, QLineEdit* box);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPointF toPixels(QPointF plan) const;

    struct Dimension {
        QPointF from, to;
    };
    bool rootAtTop_;
    QPolygonF panel_;
    QList<Dimension> dimensions_;
    int columnRows_ = 0;
};
