// SPDX-License-Identifier: MIT
// Inside the layer only: a label read row by row, as a list whose current row the arrow keys
// move. Like a toolkit's item view, it posts an accessibility event as its current row changes;
// the accessibility bridge reads the rows from it.
#pragma once

#include <QFont>
#include <QObject>
#include <QRect>
#include <QString>
#include <QTimer>

#include <vector>

class QLabel;
class QWidget;

// A label's rows, read one at a time: the current row, the keys that move it, and the frame
// that marks it while the label has the focus. It lives on the label as a child.
class RowList : public QObject {
public:
    struct Row {
        QString text;
        int firstLine;
        int lineCount;
    };

    explicit RowList(QLabel *label);

    // The rows of a label read by rows, else nullptr.
    static RowList *of(const QWidget *widget);

    void SetRows(std::vector<Row> rows);
    int count() const { return static_cast<int>(rows_.size()); }
    const Row &row(int index) const { return rows_[static_cast<std::size_t>(index)]; }
    int current() const { return current_; }
    bool focused() const;
    // A row's place in the label's coordinates: the label's width, its lines' height.
    QRect rowRect(int index) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void MoveTo(int index);
    void MarkCurrent();
    // Tells a screen reader that the current row has the focus, once the events already queued
    // are handled, so that it comes after the focus the label itself is given.
    void AnnounceCurrent() { announce_.start(); }

    QLabel *label_;
    QWidget *frame_;
    std::vector<Row> rows_;
    int current_ = 0;
    QTimer announce_;
    // The bottom of each of the label's lines, for the text and font they were measured in.
    mutable QString measuredText_;
    mutable QFont measuredFont_;
    mutable std::vector<int> lineBottoms_;
};
