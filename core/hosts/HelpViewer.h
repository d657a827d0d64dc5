#pragma once

#include <QString>

class QWidget;

namespace fire {

// The help window: each help context number is one HTML topic, Help/<number>.html under
// the program folder.
class HelpViewer {
public:
    static void showTopic(int context, QWidget* parent = nullptr);
    // The file a context number stands for.
    static QString topicFile(int context);
    // Makes F1 open the help context of the window it is pressed in.
    static void installHelpKey();
};

} // namespace fire
