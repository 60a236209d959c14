#pragma once

#include <QImage>
#include <QSize>
#include <QWidget>

// The program's one working window. Its controls and handlers arrive in later steps; for now it
// is the captioned window with its icon, its design size and its painted background.
class MainFrm : public QWidget
{
    Q_OBJECT

public:
    // The client area the window is designed for: 11775 x 9255 twips.
    static constexpr QSize DesignClientSize{785, 617};

    explicit MainFrm(QWidget *parent = nullptr);
    ~MainFrm() override;

    // The composed background: white at the top, RGB(50, 50, 50) at the window's outer bottom
    // edge, so the client area ends a little short of the darkest grey.
    const QImage &backgroundImage() const { return m_background; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void Form_Paint();

    QImage m_background;
};
