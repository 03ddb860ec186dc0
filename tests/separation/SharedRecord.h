#pragma once

// Stands for a shared record such as the options: one global per deliverable.
extern int gSharedRecord;
