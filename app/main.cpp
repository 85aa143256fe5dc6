#include <QApplication>
#include <QGuiApplication>
#include <QMainWindow>
#include <QLabel>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("Velora");
    QApplication::setOrganizationName("Velora");
    QMainWindow w;
    w.setWindowTitle(" Velora  module boekhouding ");
    w.setCentralWidget(new QLabel("Velora"));
    w.resize(800, 600);
    w.show();
    return app.exec();
}
