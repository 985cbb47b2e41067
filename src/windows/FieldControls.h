#pragma once

#include "items/ItemFields.h"

#include <QList>
#include <QString>

#include <functional>

class QGridLayout;
class QLabel;
class QWidget;

// The widgets every page makes for the fields of the tables, so that the item view's pages made
// from the table and the other kinds' pages look and lay out alike.

// A field's caption, right-aligned before its control.
QLabel* FieldCaption(const QString& text, QWidget* parent);
// A page's compact grid.
QGridLayout* PageGrid(QWidget* widget);
// The control of `field` by its kind (a check box, a drop-down list, a number box), named by the
// field's `control`, with no connection: the page wires it.
QWidget* NewFieldControl(const ItemField& field, QWidget* parent);
// A flag word's fields into `grid`: its bits as boxes two by two, then its choices and other bits,
// each captioned; `control` makes each field's control.
void AddFlagWord(QGridLayout& grid, const QList<const ItemField*>& fields,
                 const std::function<QWidget*(const ItemField&)>& control);
