// Folian: until the card window stands, a plain main window.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow fenster;
    fenster.setWindowTitle(QStringLiteral("Folian 2.0 für Windows - [Unbenannt]"));
    fenster.setFixedSize(626, 433);
    fenster.show();
    return app.exec();
}
