#pragma once

/// Connects what the lower folders announce to the services and the popup layer above them: the record's
/// analytics events, the volumes read from the record, the reminders rebuilt after a save, and the back
/// key held by an advert. Part of the scene registration; calling it again changes nothing.
void ConnectServiceHooks();
