// ProcessDescriptors again with children started by vfork (ProcessVfork.vmargs sets the
// property): the child must still see only its standard descriptors and report failed
// starts the same way.
public class ProcessVfork {
    public static void main(String[] args) throws Exception {
        ProcessDescriptors.main(args);
    }
}
