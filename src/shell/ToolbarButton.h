#pragma once

#include <QAbstractButton>
#include <QPixmap>

namespace keelwise {

// A toolbar button drawn from its up and down pictures. It shows the down
// picture while pressed with the pointer over it and the up picture
// otherwise; the command runs on a release over the button only.
class ToolbarButton : public QAbstractButton {
    Q_OBJECT
public:
    ToolbarButton(const QString& objectName, const QString& accessibleName, const QPixmap& up, const QPixmap& down,
                  QWidget* parent = nullptr);

    // The picture shown now.
    bool showsDownPicture() const { return isDown(); }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap up_;
    QPixmap down_;
};

// The toolbar's pictures, drawn here: 24 x 22 pixels each.
enum class ToolbarPicture { New, Open, Save };
QPixmap toolbarPicture(ToolbarPicture picture, bool down);

// The program's icon.
QIcon programIcon();

}  // namespace keelwise
