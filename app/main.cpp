// The program's entry: the runner starts the suite, the event loop runs until the shut-down
// ends it, and the runner's destructor releases the rest when main returns.
#include "FrameworkApplicationRunner.h"

int main(int argc, char **argv)
{
    QApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    FrameworkApplicationRunner runner(argc, argv);
    const int result = runner.run();
    if (result == 0)
        return QApplication::exec();
    if (result == FrameworkApplicationRunner::AboutAnswered)
        return 0;
    return result;
}
