# Packaging rules (CPack) come with the desktop integration.
