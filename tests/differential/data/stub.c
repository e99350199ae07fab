/* The one export of the version-block fixture libraries. */
int orb_fixture_stub(void) { return 0; }
