/*
 * Plays the user's part in dialogs: file requests and folder roots are logged, and answers come
 * from the front of queues the test has filled.
 */
#include "platform/StandIns.h"

#include <QCoreApplication>

namespace platform::standins {

namespace {

template <typename T>
T take(std::deque<T>& q, const T& fallback) {
    // Calling front() on an empty deque is undefined, so an exhausted script is caught before the
    // queue is touched.
    if (q.empty())
        return fallback;
    const T v = q.front();
    q.pop_front();
    return v;
}

} // namespace

QStringList ScriptedDialogs::openFiles(const FileRequest& r) {
    fileRequests.append(r);
    QStringList files = take(openAnswers, QStringList());
    // A scripted answer of three files is cut to the first when the request allows one file only.
    if (!r.multiple && files.size() > 1)
        files = files.mid(0, 1);
    return files;
}

QString ScriptedDialogs::saveFile(const FileRequest& r) {
    fileRequests.append(r);
    return take(saveAnswers, QString());
}

std::optional<int> ScriptedDialogs::chooseColor(int) {
    return take(colorAnswers, std::optional<int>());
}

std::optional<FontSpec> ScriptedDialogs::chooseFont(const FontSpec&) {
    return take(fontAnswers, std::optional<FontSpec>());
}

QString ScriptedDialogs::chooseFolder(const QString&, const QString& root) {
    folderRoots.append(root);
    QString answer = take(folderAnswers, QString());
    if (answer.isEmpty())
        return {};
    if (!answer.endsWith(QLatin1Char('/')))
        answer += QLatin1Char('/');
    QString r = root;
    // The closing slash makes the prefix test stop at folder names: root "/a" accepts "/a/b/" but
    // refuses "/ab/".
    if (!r.isEmpty() && !r.endsWith(QLatin1Char('/')))
        r += QLatin1Char('/');
    return r.isEmpty() || answer.startsWith(r) ? answer : QString();
}

void CountingAppHelpers::processMessages() {
    ++processCalls;
    // Events that the hook posts can still be delivered by this same call.
    if (onProcess)
        onProcess();
    if (runEventQueue)
        QCoreApplication::processEvents();
}

} // namespace platform::standins
