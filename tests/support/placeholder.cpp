// Keeps the test-support library non-empty until the test-data writer lands.
namespace valdix::testsupport {}
