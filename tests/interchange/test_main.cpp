#include <gtest/gtest.h>

#include <QCoreApplication>

// Image plugins (GIF, JPEG, WebP) are found through the application object.
int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
