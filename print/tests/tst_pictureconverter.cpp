/*
 * Tests the converter that turns a bitmap file into a JPEG file, both kept at fixed paths under
 * the program folder's Temp directory. Before each test, init points the program folder at a fresh
 * temporary directory and deletes both files, so every test starts with neither present. One test
 * saves a real bitmap and converts it at three qualities, checking that each output is a JPEG of
 * the same size as the bitmap and no smaller than the one before. The other checks that a failed
 * conversion leaves no JPEG behind.
 */
#include "platform/program/program.h"
#include "print/core/pictureconverter.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>

using namespace pelapad;

class tst_PictureConverter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // Creating the temporary directory can fail, and then every path below would point
        // nowhere.
        QVERIFY(m_dir.isValid());
        // The converter's paths come from the program folder, so it must be set before the two
        // removals below.
        platform::setProgramFolderForTesting(m_dir.path());
        QFile::remove(print::converterJpegPath());
        QFile::remove(print::converterBitmapPath());
    }
    // Resets the program folder so nothing goes on using a directory that is removed along with
    // m_dir.
    void cleanupTestCase() { platform::setProgramFolderForTesting({}); }

    void bitmapBecomesJpegOfTheQuality()
    {
        QCOMPARE(print::converterBitmapPath(), m_dir.path() + QStringLiteral("/Temp/Sinhala.bmp"));
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(qRgb(200, 30, 30));
        // init does not create Temp, and saving the bitmap needs it.
        QVERIFY(QDir().mkpath(m_dir.path() + QStringLiteral("/Temp")));
        QVERIFY(picture.save(print::converterBitmapPath(), "BMP"));
        qint64 lastSize = 0;
        // The 40 x 30 picture is one solid colour, so only the quality changes the output from one
        // pass to the next.
        for (int quality : { 0, 50, 100 }) { // 0 is taken as 1
            QVERIFY(print::convertBitmapToJpeg(quality));
            QFile jpeg(print::converterJpegPath());
            QVERIFY(jpeg.open(QIODevice::ReadOnly));
            // FF D8 is the JPEG start-of-image marker, so the file really is a JPEG and not just
            // named like one.
            QCOMPARE(jpeg.read(2), QByteArray("\xFF\xD8"));
            QImageReader reader(print::converterJpegPath());
            QCOMPARE(reader.format(), QByteArray("jpeg"));
            QCOMPARE(reader.size(), QSize(40, 30));
            // lastSize starts at zero, so sizes for qualities 0, 50 and 100 must never shrink from
            // one pass to the next.
            QVERIFY(jpeg.size() >= lastSize);
            lastSize = jpeg.size();
        }
    }

    void aFailedConversionLeavesNoStalePicture()
    {
        QVERIFY(QDir().mkpath(m_dir.path() + QStringLiteral("/Temp")));
        // An old JPEG is written first, so the test can see that the failed conversion deletes it
        // rather than simply writing nothing.
        QFile stale(print::converterJpegPath());
        QVERIFY(stale.open(QIODevice::WriteOnly));
        stale.write("old picture");
        stale.close();
        QFile notBitmap(print::converterBitmapPath());
        QVERIFY(notBitmap.open(QIODevice::WriteOnly));
        notBitmap.write("this is not a bitmap");
        notBitmap.close();
        // Text in place of a bitmap must make the conversion fail and remove the old JPEG.
        QVERIFY(!print::convertBitmapToJpeg(50));
        QVERIFY(!QFile::exists(print::converterJpegPath()));
        QFile::remove(print::converterBitmapPath());
        QVERIFY(!print::convertBitmapToJpeg(50)); // no bitmap at all
        // The JPEG was already gone here, so this checks that a missing bitmap does not create one
        // either.
        QVERIFY(!QFile::exists(print::converterJpegPath()));
    }

private:
    QTemporaryDir m_dir;
};

QTEST_GUILESS_MAIN(tst_PictureConverter)
#include "tst_pictureconverter.moc"
