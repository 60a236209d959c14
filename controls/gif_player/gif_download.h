#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>

class QNetworkAccessManager;
class QNetworkReply;

// Fetches GIF data from a file, http or https URL, one download at a time: a new start or a
// cancel drops the one under way without a report. The data arrive only when the download
// succeeded, holds at least 15 bytes and starts with a GIF signature (in any case); anything
// else, a download over 64 MiB included, is reported as a failure.
class GifDownload : public QObject
{
    Q_OBJECT

public:
    explicit GifDownload(QObject *parent = nullptr);
    ~GifDownload() override;

    // False (and nothing started) for a path that is no URL we fetch.
    bool start(const QString &path);
    void cancel();

signals:
    void arrived(const QByteArray &data);
    void failed();

private:
    void finish(QNetworkReply *reply);

    QNetworkAccessManager *m_network = nullptr;
    QPointer<QNetworkReply> m_reply;
};
