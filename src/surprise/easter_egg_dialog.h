#pragma once

#include <QDialog>
#include <QPixmap>
#include <QString>

class EggAnimationWidget;
class QCloseEvent;
class QFrame;
class QGraphicsOpacityEffect;

// The reward for the hidden history sequence: the egg animation plays while
// a message card fades in under it. Built anew for every opening; the
// animation runs from construction on and stops on every way out.
class EasterEggDialog : public QDialog {
    Q_OBJECT

public:
    // logo_pixmap: the maker's logo beside the web-site link; a null pixmap
    // leaves it out. The dialog stays on top only when parent does.
    explicit EasterEggDialog(bool is_dark = false, const QPixmap& logo_pixmap = QPixmap(),
                             QWidget* parent = nullptr, const QString& lang = QStringLiteral("es"));

    void replay_animation();
    // Holds the dialog on one moment of the animation.
    void set_animation_time(double seconds);

    void done(int result) override;

    const QString& lang() const { return _lang; }
    EggAnimationWidget* egg_widget() const { return _egg_widget; }
    QFrame* message_card() const { return _message_card; }

protected:
    void closeEvent(QCloseEvent* event) override;

private slots:
    void _update_card_opacity(double elapsed);

private:
    QString _lang;
    EggAnimationWidget* _egg_widget;
    QFrame* _message_card;
    QGraphicsOpacityEffect* _opacity_effect;
};
