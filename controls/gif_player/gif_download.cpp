#include "controls/gif_player/gif_download.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUrl>

namespace {

// A download larger than this is no animal; it is refused rather than held in memory.
constexpr qint64 DownloadCap = qint64(64) * 1024 * 1024;
// A header and a screen descriptor at the least.
constexpr qsizetype ShortestGif = 15;

bool hasGifSignature(const QByteArray &bytes)
{
    const QByteArray signature = bytes.left(6).toLower();
    return signature == "gif89a" || signature == "gif87a";
}

} // namespace

GifDownload::GifDownload(QObject *parent)
    : QObject(parent)
{}

GifDownload::~GifDownload()
{
    cancel();
}

bool GifDownload::start(const QString &path)
{
    cancel();
    const QUrl url = QUrl::fromUserInput(path);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != "file" && scheme != "http" && scheme != "https")) {
        return false;
    }
    if (!m_network) {
        m_network = new QNetworkAccessManager(this);
    }
    QNetworkReply *reply = m_network->get(QNetworkRequest(url));
    m_reply = reply;
    connect(reply, &QNetworkReply::downloadProgress, this, [this, reply](qint64 received, qint64) {
        if (received > DownloadCap && reply == m_reply) {
            cancel();
            emit failed();
        }
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply] { finish(reply); });
    return true;
}

void GifDownload::cancel()
{
    if (QNetworkReply *reply = m_reply) {
        m_reply = nullptr;
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
}

void GifDownload::finish(QNetworkReply *reply)
{
    reply->deleteLater();
    // Only the download under way counts, and only when it went through.
    if (reply != m_reply) {
        return;
    }
    m_reply = nullptr;
    const QByteArray data =
        reply->error() == QNetworkReply::NoError ? reply->readAll() : QByteArray();
    if (data.size() < ShortestGif || !hasGifSignature(data)) {
        emit failed();
        return;
    }
    emit arrived(data);
}
