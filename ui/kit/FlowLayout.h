#pragma once

#include <QLayout>
#include <QList>

// Places its items left to right and starts a new row where the width ends, so a row of controls fits a
// narrow window by growing downwards.
class TFlowLayout : public QLayout {
public:
    explicit TFlowLayout(QWidget* parent = nullptr, int spacing = 4);
    ~TFlowLayout() override;

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect& rect) override;

private:
    // Lays the items out in rect (or only measures); returns the height used.
    int Arrange(const QRect& rect, bool place) const;

    QList<QLayoutItem*> Items;
    int Gap;
};
