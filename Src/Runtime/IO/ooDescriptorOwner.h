// Interruptible socket I/O: a thread about to block on a descriptor registers itself as
// its owner, so that another thread closing the descriptor can wake it with the wake-up
// signal (SIGRTMAX - 3), whose handler is installed without SA_RESTART.
#ifndef OO_DESCRIPTOR_OWNER_H
#define OO_DESCRIPTOR_OWNER_H

// The signal that interrupts a blocked socket call.
int WakeUpSignal();

// Makes the calling thread the descriptor's owner, or clears the owner. Nothing happens
// with -Xnosignalonnetclose.
void SetDescriptorOwner(int fd, bool clear);
// Closes the descriptor and wakes its owner thread, if any. 0, or close's error number.
int CloseDescriptor(int fd);

#endif  // OO_DESCRIPTOR_OWNER_H
